// Says how the platform layer it is built with reads the test switches.
#include <cstdio>

#include "shell/platform/platform.h"

int main()
{
    printf("autoanswer %d paced %d\n", PLAT_autoanswer() ? 1 : 0, PLAT_paced());
    return 0;
}
