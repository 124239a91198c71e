#include "core/widgets/ObjectPosition.h"

#include "platform/device.h"
#include "platform/services.h"

void ObjectPosition::Scale() {
    if (const engine::Device* device = engine::Services::Get<engine::Device>()) {
        const bool iPad = device->Model().find(_iPadModel) != std::string::npos;
        const bool narrow =
            device->ScreenHeight() > 0 &&
            static_cast<float>(device->ScreenWidth()) / static_cast<float>(device->ScreenHeight()) < _scaleMobilePhone;
        if (iPad || narrow) object().rect.anchoredPosition = {_xPosition, _yPosition};
    }
    if (!_isActive) object().SetActive(false);
}
