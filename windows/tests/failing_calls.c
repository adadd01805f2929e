/* A small library preloaded into a test's child process: the call GRENALO_ECHEC names ("fsync" or
   "rename") fails with an input/output error, as a failing disk would make it, so that a write's
   checks are seen to catch it. Every other call goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int echoue(const char* appel) {
    const char* voulu = getenv("GRENALO_ECHEC");
    return voulu != NULL && strcmp(voulu, appel) == 0;
}

int fsync(int fd) {
    if (echoue("fsync")) {
        errno = EIO;
        return -1;
    }
    int (*vrai)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    return vrai(fd);
}

int fdatasync(int fd) {
    if (echoue("fsync")) {
        errno = EIO;
        return -1;
    }
    int (*vrai)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    return vrai(fd);
}

int rename(const char* ancien, const char* nouveau) {
    if (echoue("rename")) {
        errno = EIO;
        return -1;
    }
    int (*vrai)(const char*, const char*) =
        (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
    return vrai(ancien, nouveau);
}

int renameat(int dfa, const char* ancien, int dfn, const char* nouveau) {
    if (echoue("rename")) {
        errno = EIO;
        return -1;
    }
    int (*vrai)(int, const char*, int, const char*) =
        (int (*)(int, const char*, int, const char*))dlsym(RTLD_NEXT, "renameat");
    return vrai(dfa, ancien, dfn, nouveau);
}

int renameat2(int dfa, const char* ancien, int dfn, const char* nouveau, unsigned int drapeaux) {
    if (echoue("rename")) {
        errno = EIO;
        return -1;
    }
    int (*vrai)(int, const char*, int, const char*, unsigned int) =
        (int (*)(int, const char*, int, const char*, unsigned int))dlsym(RTLD_NEXT, "renameat2");
    return vrai(dfa, ancien, dfn, nouveau, drapeaux);
}
