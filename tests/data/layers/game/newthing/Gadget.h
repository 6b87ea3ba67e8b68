/*
 * Declares an empty type that includes nothing and holds no state.
 */
#pragma once

struct Gadget {};
