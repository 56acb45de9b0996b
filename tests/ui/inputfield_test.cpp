#include "appfixture.h"
