/*
 * Start only launches a routine and returns, so ready stays false until that routine's one-second
 * wait ends.
 */
#include "ride/roller_coaster.h"

void RollerCoaster::Start() { StartRoutine(ReadyRoutine()); }

engine::Routine RollerCoaster::ReadyRoutine() {
    co_await engine::WaitSeconds{1};
    ready = true;
}

void RollerCoaster::SetWagons() { StartRoutine(SetWagonsRoutine()); }

engine::Routine RollerCoaster::SetWagonsRoutine() { co_await engine::WaitSeconds{2.5f}; }

void RollerCoaster::OnWagonFinishedPath() {}
