#pragma once

#include <string>

#include "engine/scene/component.h"

namespace holdover {

class Label;

// A short message over everything else. It runs on real time, and waits while a full-screen ad hides it.
class ToastHandler : public Component {
public:
    static inline Ref<ToastHandler> Instance;

    void ShowToast(const std::string& msg);

    void describe(Fields& f) override;
    void on_create() override;
    void on_enable() override;

private:
    Routine appear_and_fade();

    Ref<Label> ToastTxt;
};

}  // namespace holdover
