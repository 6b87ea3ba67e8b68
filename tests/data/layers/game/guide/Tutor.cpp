/*
 * Answers whether a tutor is finished by reading its flag, changing nothing.
 */
#include "Tutor.h"
#include "../screens/ShopForm.h"

bool tutorDone(const Tutor& tutor) { return tutor.done; }
