/*
 * Holds the clock function in an atomic pointer that is never null, so reads need no check.
 */
#include "qor_guiClock.h"

#include "qor_main.h"

#include <atomic>

namespace {

std::atomic<GuiClock_FUNC> guiClock{&qor_getCurrentTime};

} // namespace

void qor_gui_setClock(GuiClock_FUNC clock) { guiClock.store(clock != nullptr ? clock : &qor_getCurrentTime); }

long qor_gui_getCurrentTime() { return guiClock.load()(); }
