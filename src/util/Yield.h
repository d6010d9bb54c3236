// Letting the event loop run inside a long loop, so the window repaints and timers and network replies go on.
#pragma once

// Runs the pending events once, user input excepted: a click or key press cannot start a second command in the
// middle of the loop. Anything may have happened meanwhile (a window closed by a timer): callers walk copies of
// guarded pointers (QPointer) and check them after each call. Does nothing without an application object.
void Yield();
