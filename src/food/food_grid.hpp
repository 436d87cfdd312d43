#pragma once
// How finely the food field lays out the view around its player: the player's worm answers
// from its growth tables for its current length; the field needs nothing else of it.
namespace wm {

struct FoodGrid {
    int columns = 0;      // group-cell columns across the camera's view
    int groupLength = 0;  // bound for the items of one cell
};

}  // namespace wm
