#pragma once

#include "engine/scene/assets.hpp"
#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

namespace eng {

class Image : public Component {
public:
    static void reflect(TypeRegistry& types);
    SpriteRef sprite;
    Vec4 color{1.f};
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount); // kept within 0..1
    void awake() override { setFillAmount(fillAmount_); } // a scene file may set any number
    float fillAmount_ = 1.f;
};

} // namespace eng
