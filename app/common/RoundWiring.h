// Connects the round to the run's long-lived services: makes the round's own managers when the start-up
// did not, and points the round's neighbour calls at the managers that exist (settings, missions, the
// daily chest limit, tournaments, rate-us, the player's voice, sound and swipe switches, the configured
// call-list length). Slots a test has filled are left alone.
#pragma once

namespace engine {
class Engine;
}

void WireRoundServices(engine::Engine& engine);
