// The hourglass shown while the program works without taking input.
#pragma once

namespace zandrel {

// Nests: every SetBusyCursor(true) needs its SetBusyCursor(false).
void SetBusyCursor(bool busy);

class TBusyCursor {
public:
    TBusyCursor() { SetBusyCursor(true); }
    ~TBusyCursor() { SetBusyCursor(false); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace zandrel
