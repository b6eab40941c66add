/*
 * Drops one shared flag for two frames so older loops exit.
 */
#include "platform/core/LatestWins.h"

namespace engine {

Routine LatestWins::Take() {
    held_ = false;
    co_await NextFrame();
    co_await NextFrame();
    held_ = true;
}

}  // namespace engine
