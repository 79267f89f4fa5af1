#pragma once

#include "engine/scene/component.h"

namespace holdover {

// Downloads the ad-configuration and promotion documents, and the pictures they name, once a launch. Nothing waits
// for it.
class XMLReader : public Component {
public:
    static inline Ref<XMLReader> Instance;

    // The configuration has been applied, or is known not to come. A document that breaks off leaves it false.
    bool IsXmlDataLoaded = false;

    void describe(Fields& f) override;
    void on_create() override { Instance = this; }
    void on_start() override;

private:
    Routine LoadAllCommonXML();
    Routine LoadMenuAdXML();
    Routine LoadMenuAd();
    Routine LoadExitAd();
    Routine DownloadImg();
    static int IsFoundMGLink(int position);
    void do_without_configuration();

    bool IsEnableXMLDownloadSetup = true;
    int NextMGIndex = 0;
};

}  // namespace holdover
