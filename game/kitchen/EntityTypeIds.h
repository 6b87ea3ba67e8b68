// The entity type ids: keys of the "Entity" table; ingredient ids are also the ids of the
// ingredient table. 101 (the top bun) marks a finished burger.
#pragma once

namespace Vedevuz::Constant::EntityData {

// Gives names to the integer type ids that pick which entity to show. Code that builds an entity
// record passes one of them beside a freshly generated serial id, as the kitchen background does
// for its plates, its exhaust and the Crazy status. The values are compile-time ints and have to
// match the keys of the table, so a number changed here alone would point at another row or at
// none.
inline constexpr int HorizontalBeltTypeId = 1;
inline constexpr int VerticalBeltTypeId = 2;
inline constexpr int GearTypeId = 3;
inline constexpr int HorizontalLeftTypeId = 4;
inline constexpr int HorizontalRightTypeId = 5;
inline constexpr int VerticalTopTypeId = 6;
inline constexpr int VerticalBottomTypeId = 7;
inline constexpr int HorizontalConveyorTypeId = 8;
inline constexpr int VerticalConveyorTypeId = 9;
inline constexpr int WayPathTypeId = 10;
// The sequence skips 11, so the ids can't be walked as one unbroken range.
inline constexpr int GameBackground_1 = 12;
inline constexpr int FlagId = 13;
inline constexpr int BurgerPointId = 14;
inline constexpr int Burger_Status = 15;
inline constexpr int Crazy_Status = 16;
inline constexpr int CurrentTarget = 17;
inline constexpr int UpgradeCont = 18;
inline constexpr int BurgerMiss = 19;
inline constexpr int HamburgBottom = 100;
inline constexpr int HamburgTop = 101;
inline constexpr int Plate = 102;
inline constexpr int Exhaust = 103;
inline constexpr int WheatHamburgTop = 201;
inline constexpr int Egg = 10101;
inline constexpr int Bacon = 10201;
inline constexpr int Sausage = 10202;
inline constexpr int Beef = 10301;
inline constexpr int Ham = 10302;
inline constexpr int Cheese = 20101;
inline constexpr int CheeseA = 20102;
inline constexpr int Lettuce = 20201;
inline constexpr int Cucumber = 20202;
inline constexpr int Mushroom = 20203;
inline constexpr int Tomato = 20301;
inline constexpr int Onion = 20302;

} // namespace Vedevuz::Constant::EntityData
