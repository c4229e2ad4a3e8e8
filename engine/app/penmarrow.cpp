#include <cstdio>

int main()
{
    std::printf("penmarrow %s\n", PENMARROW_VERSION);
    return 0;
}
