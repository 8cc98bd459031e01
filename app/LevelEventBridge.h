#pragma once

namespace app {

// The game reports level start, failure and completion without seeing the publisher SDK; this hands those
// reports to the SDK's facade. Call once before the game scene loads; calling again changes nothing.
void connectLevelEvents();

}  // namespace app
