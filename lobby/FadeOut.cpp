/*
 * Each frame lowers the alpha by a fixed step, whatever the frame time, and the first value under
 * 0.07 ends it.
 */
#include "lobby/FadeOut.h"

#include <algorithm>

#include "platform/ui.h"

void FadeOut::Awake() {
    if (!image) image = engine::Weak<engine::Image>(object().GetComponent<engine::Image>());
}

void FadeOut::Update(float) {
    engine::Image* picture = image.get();
    if (!isOk || !picture) return;
    picture->color.a = std::max(0.0f, picture->color.a - STEP);
    if (picture->color.a < DONE_BELOW) isOk = false;
}
