#pragma once
// What the food field reads of the worm it is laid out around (the player): how finely to lay
// out the view for a worm of its length. The worm answers from its growth tables; the field
// needs nothing else of it.
namespace wm {

struct FoodGrid {
    int columns = 0;      // group-cell columns across the camera's view
    int groupLength = 0;  // bound for the items of one cell
};

class FoodFieldPlayer {
  public:
    virtual FoodGrid FieldGrid() const = 0;

  protected:
    ~FoodFieldPlayer() = default;
};

}  // namespace wm
