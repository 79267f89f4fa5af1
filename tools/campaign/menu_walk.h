#pragma once

#include <string_view>

namespace holdover {

class Driver;

namespace campaign {
struct Purchase;
}

// Finds its way through the canvas menu by touches, past whatever pops up. Throws DriverError where it cannot.
class MenuWalk {
public:
    explicit MenuWalk(Driver& driver) : driver_(driver) {}

    // From the launch of a fresh save to the menu after both lessons.
    void take_lessons();
    // From the launch or the result screen to the weapons page of that level, which must be the highest unlocked.
    void go_to_weapons_page(int level);
    // Buys and equips.
    void buy(const campaign::Purchase& purchase);
    // One more, if it has few and can pay.
    void restock_medikits();
    // Waits for a life if there is none.
    void start_level();

private:
    void reach_menu();
    void clear_screen();
    void press(std::string_view button);
    void turn_to(int index);

    Driver& driver_;
};

}  // namespace holdover
