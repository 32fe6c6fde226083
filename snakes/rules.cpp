// The rules of a Snakes and Ladders race. Everything is in the header so far; this file gives the
// rules library its object file.
#include "snakes/rules.h"
