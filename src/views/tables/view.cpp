#include "views/tables/view.h"
