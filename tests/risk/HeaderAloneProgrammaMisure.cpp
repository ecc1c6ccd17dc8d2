// Each header compiles as the first and only include of a file.
#include "ProgrammaMisure.h"
