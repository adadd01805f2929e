/* A small library preloaded into a test's child process: the call GRENALO_ECHEC names ("fsync",
   "fsync-dossier" for a folder's only, "rename" or "unlink") fails with an input/output error, as
   a failing disk would make it, so that the checks of a write or a removal are seen to catch it.
   Every other call goes through. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>

static int echoue(const char* appel) {
    const char* voulu = getenv("GRENALO_ECHEC");
    return voulu != NULL && strcmp(voulu, appel) == 0;
}

static int estDossier(int fd) {
    struct stat etat;
    return fstat(fd, &etat) == 0 && S_ISDIR(etat.st_mode);
}

int fsync(int fd) {
    if (echoue("fsync") || (echoue("fsync-dossier") && estDossier(fd))) {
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

int unlink(const char* chemin) {
    if (echoue("unlink") && strstr(chemin, ".grenalo") != NULL) {
        errno = EIO;
        return -1;
    }
    int (*vrai)(const char*) = (int (*)(const char*))dlsym(RTLD_NEXT, "unlink");
    return vrai(chemin);
}

/* Qt renames without replacing through the system call itself, and with a link and an unlink
   where that call is missing. */
long syscall(long numero, ...) {
    va_list args;
    va_start(args, numero);
    long a[6];
    for (int i = 0; i < 6; ++i)
        a[i] = va_arg(args, long);
    va_end(args);
    if (numero == SYS_renameat2 && echoue("rename")) {
        errno = EIO;
        return -1;
    }
    long (*vrai)(long, ...) = (long (*)(long, ...))dlsym(RTLD_NEXT, "syscall");
    return vrai(numero, a[0], a[1], a[2], a[3], a[4], a[5]);
}

int link(const char* ancien, const char* nouveau) {
    if (echoue("rename")) {
        errno = EIO;
        return -1;
    }
    int (*vrai)(const char*, const char*) =
        (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "link");
    return vrai(ancien, nouveau);
}
