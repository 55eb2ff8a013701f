/* Lays a window over part of the screen for a moment and takes it away, as
 * another program's window passing over the game would: what lay under it
 * is left for the game to draw again. Usage: xcover X Y W H MILLISECONDS */
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: xcover X Y W H MILLISECONDS\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xcover: no display\n");
        return 1;
    }
    int screen = DefaultScreen(d);
    XSetWindowAttributes a = {0};
    a.override_redirect = True;
    a.background_pixel = 0xFF00FF; /* magenta: plain to see if left behind */
    Window w = XCreateWindow(d, RootWindow(d, screen), atoi(argv[1]), atoi(argv[2]), (unsigned)atoi(argv[3]),
                             (unsigned)atoi(argv[4]), 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(d, w);
    XSync(d, False);
    long ms = atol(argv[5]);
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
    XDestroyWindow(d, w);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
