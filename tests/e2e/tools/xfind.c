/* Prints the id of the first viewable top-level window whose WM_CLASS class
 * is the one given, and exits 1 when there is none. Unlike a general search
 * tool it survives windows that vanish while it looks (their errors are
 * ignored), so a window closing elsewhere never hides the one wanted.
 * Usage: xfind CLASS */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

static int IgnoreError(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: xfind CLASS\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xfind: no display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreError);
    Window root = DefaultRootWindow(d), parent = 0, *children = NULL;
    unsigned int count = 0;
    int found = 0;
    if (XQueryTree(d, root, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attr;
            if (!XGetWindowAttributes(d, children[i], &attr) || attr.map_state != IsViewable) continue;
            XClassHint hint = {NULL, NULL};
            if (!XGetClassHint(d, children[i], &hint)) continue;
            if (hint.res_class && strcmp(hint.res_class, argv[1]) == 0) {
                printf("%lu\n", (unsigned long)children[i]);
                found = 1;
            }
            if (hint.res_name) XFree(hint.res_name);
            if (hint.res_class) XFree(hint.res_class);
        }
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return found ? 0 : 1;
}
