/*
 * Each frame raises the alpha by a fixed step, whatever the frame time: from 0, the 17th frame
 * ends it.
 */
#include "lobby/FadeIn.h"

#include <algorithm>

#include "platform/ui.h"

void FadeIn::Awake() {
    if (!image) image = engine::Weak<engine::Image>(object().GetComponent<engine::Image>());
}

void FadeIn::Update(float) {
    engine::Image* picture = image.get();
    if (!isOk || !picture) return;
    picture->color.a = std::min(1.0f, picture->color.a + STEP);
    if (picture->color.a > DONE_ABOVE) isOk = false;
}
