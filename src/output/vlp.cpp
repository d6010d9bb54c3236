#include "output/vlp.h"
