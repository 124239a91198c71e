/*
 * Places or hides its object according to the device model and the screen's aspect.
 */
#include "core/widgets/ObjectPosition.h"

#include "core/widgets/ScreenAspect.h"
#include "platform/device.h"
#include "platform/services.h"

void ObjectPosition::Scale() {
    if (const engine::Device* device = engine::Services::Get<engine::Device>()) {
        const bool iPad = device->Model().find(_iPadModel) != std::string::npos;
        const float aspect = ScreenAspect(*device);
        // An aspect of 0 means the screen has no size yet and does not count as narrow; a 4:3
        // screen gives 1.33 and does.
        const bool narrow = aspect > 0 && aspect < _scaleMobilePhone;
        if (iPad || narrow) object().rect.anchoredPosition = {_xPosition, _yPosition};
    }
    if (!_isActive) object().SetActive(false);
}
