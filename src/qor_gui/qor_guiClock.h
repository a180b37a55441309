// The clock of the GUI's timed behaviour, in monotonic nanoseconds: the caret's blink (stamped by the
// text and number boxes, read by the screen engine's physics step), the scroll repeat of a held
// press and the sub-menu delay. Stamps and reads come from this one clock, so what a page draws at a
// frame depends only on the times the clock gives. It is the system's monotonic clock
// (qor_getCurrentTime) unless a caller installs its own: a replay in simulated time (a test, a
// capture that draws unthrottled) installs one driven by its frame count.
#ifndef QOR_GUI_CLOCK_H
#define QOR_GUI_CLOCK_H

typedef long (*GuiClock_FUNC)();

// Installs clock; null installs the system's monotonic clock again.
void qor_gui_setClock(GuiClock_FUNC clock);

// The current time of the installed clock.
long qor_gui_getCurrentTime();

#endif
