#pragma once

#include <functional>
#include <string>

#include "engine/Image.h"

namespace eng {

// A horizontal slider; with wholeNumbers it moves in whole steps between min and max.
// Its children "Fill" (an Image whose fill amount follows the value) and "Handle" are made
// by the constructor and can be restyled.
class Slider : public Image {
public:
    explicit Slider(std::string name = "Slider");

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

    float Value() const { return value_; }
    // Sets the value (clamped, rounded when whole); notify=false changes it silently.
    void SetValue(float value, bool notify = true);
    float NormalizedValue() const;
    Image* Fill() const { return fill_.get(); }
    Image* Handle() const { return handle_.get(); }

    bool OnPointerDown(const PointerEvent&) override;
    bool OnBeginDrag(const PointerEvent&) override { return true; }
    bool OnDrag(const PointerEvent&) override;
    bool OnEndDrag(const PointerEvent&) override { return true; }
    void Update() override;

private:
    void SetFromPointer(Vec2 world);
    float value_ = 0;
    Ref<Image> fill_;
    Ref<Image> handle_;
};

}  // namespace eng
