#pragma once

#include "engine/scene/component.h"

namespace holdover {

class TextMesh;

// Shows the next of fifteen facts each time a scene that has one opens.
class Facts : public Component {
public:
    static inline Ref<Facts> Instance;
    static inline int factOrder = 0;

    void describe(Fields& f) override;
    void on_create() override;

private:
    Ref<TextMesh> factTxt;
};

}  // namespace holdover
