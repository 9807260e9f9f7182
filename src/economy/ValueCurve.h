#pragma once
// An area's money per training and the price of its next level, level by
// level in bands of 25. At the first step of band k the running totals grow
// by 1 + 0.1 k and their steps double, while the price falls back; inside a
// band the price rises by about 2.1 % a level.
//
// The curve is a running sum, so reaching level L takes L - 1 steps; a walk
// over many levels steps once per level instead of starting again for each.

namespace garrison {

class ValueCurve {
 public:
  // At level 1 of the area in `areaSlot` (1 to 16).
  explicit ValueCurve(int areaSlot);

  // One level more.
  void Step();
  // Steps until `level` is reached; a lower level is not gone back to.
  void StepTo(int level);

  int Level() const { return level_; }
  int Slot() const { return slot_; }
  // The price of the next level, a whole number of coins.
  double Price() const;
  // Money per training, to the cent.
  double Value() const;

 private:
  int slot_;
  int level_ = 1;
  double c_;
  double e_ = 50.0;
  double d_ = 0.25;
  double g_;
  double f_;
};

}  // namespace garrison
