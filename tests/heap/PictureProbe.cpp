#include "PictureProbe.h"
