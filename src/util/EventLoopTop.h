// Whether what runs now was called from the application's own event loop, with no handler below it on the stack:
// not inside a Yield, nor inside the loop of a modal window, a box or a menu.
#pragma once

bool AtTopOfEventLoop();
