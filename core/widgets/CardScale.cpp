/*
 * Overwrites its object's scale, position and size with fixed values, but only on a device marked
 * as a phone whose aspect is below 1.75. At exactly 1.75, or when a service is missing, the layout
 * stays untouched.
 */
#include "core/widgets/CardScale.h"

#include "core/GlobalVars.h"
#include "core/widgets/ScreenAspect.h"
#include "platform/device.h"
#include "platform/services.h"

void CardScale::Scale() {
    const GlobalVars* vars = GlobalVars::Instance();
    const engine::Device* device = engine::Services::Get<engine::Device>();
    if (!vars || !device || device->ScreenHeight() <= 0) return;
    if (vars->deviceInfo.devicModel != DevicModel::phone) return;
    if (ScreenAspect(*device) >= _scaleMobilePhone) return;
    auto& r = object().rect;
    r.localScale = {_scaleCardBox, _scaleCardBox};
    r.anchoredPosition = {_xPosition, _yPosition};
    r.sizeDelta = {_width, _height};
}
