/* Loads and unloads the library as a plug-in; the last time, without cleaning up. */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static int call(void* hLibrary, const char* pszName)
{
    int (*pfnFunction)(void);
    *(void**)&pfnFunction = dlsym(hLibrary, pszName);
    return pfnFunction && pfnFunction();
}

int main(void)
{
    for (int dwLeft = 20; dwLeft >= 0; --dwLeft) {
        void* hLibrary = dlopen("libVELORAKSDK.so.1", RTLD_NOW);
        if (!hLibrary) {
            fprintf(stderr, "%s\n", dlerror());
            return EXIT_FAILURE;
        }
        if (!call(hLibrary, "VELORAK_Init") || (dwLeft > 0 && !call(hLibrary, "VELORAK_Cleanup")) ||
            dlclose(hLibrary) != 0)
            return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
