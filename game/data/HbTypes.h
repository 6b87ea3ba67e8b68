// Small value records shared by the data rows and the kitchen: integer and float ranges and a
// grid cell of the conveyor layout.
#pragma once

namespace Vedevuz {

// Two integers as written in the data; no order between Min and Max is enforced.
struct HbRange {
    int Min = 0;
    int Max = 0;
    bool operator==(const HbRange&) const = default;
};

// Two floats as written in the data; no order between Min and Max is enforced.
struct HbRangeFloat {
    float Min = 0.0f;
    float Max = 0.0f;
    bool operator==(const HbRangeFloat&) const = default;
};

// A cell of the conveyor grid. Both coordinates stay within kMinCoordinate..kMaxCoordinate: a
// setter given a value outside keeps the old value and logs "超过了点的取值范围" as an error.
class HbPoint {
public:
    static constexpr int kMinCoordinate = -1;
    static constexpr int kMaxCoordinate = 6;

    HbPoint() = default;
    HbPoint(int x, int y);

    int X() const { return m_X; }
    int Y() const { return m_Y; }
    void SetX(int x);
    void SetY(int y);

    // Cells of the straight run from this cell to (x, y), both ends included:
    // max(|x - X|, |y - Y|) + 1.
    int DistanceToPoint(int x, int y) const;

    static bool IsValidCoordinate(int value) { return value >= kMinCoordinate && value <= kMaxCoordinate; }
    bool operator==(const HbPoint&) const = default;

private:
    int m_X = 0;
    int m_Y = 0;
};

} // namespace Vedevuz
