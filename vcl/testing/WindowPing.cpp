// Watches whether an X window answers, as a window manager asks it:
//   vcl_window_ping TITLE
// waits for a viewable window titled TITLE (WM_NAME) on the display, then sends it
// _NET_WM_PING every 50 ms; the window's program answers by passing each ping on to the root
// window, which it does only while it takes its events. On SIGTERM or SIGINT, or once the window
// is unmapped or destroyed, ends. On stdout it writes "found MS" as soon as the window is
// found, and at the end "answered MS longest-gap MS answers N": in milliseconds from its start,
// when the window was found and when its first answer came (-1 for none), and the longest time
// from one answer (or the finding) to the next answer (or the end).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>

namespace {

using TClock = std::chrono::steady_clock;

volatile std::sig_atomic_t Stopped = 0;

void Stop(int) {
  Stopped = 1;
}

// A window that goes between the search and the ping is no error of the watch.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

bool Titled(Display* Connection, Window Candidate, const char* Title) {
  char* Name = nullptr;
  const bool Matches =
      XFetchName(Connection, Candidate, &Name) && Name && std::strcmp(Name, Title) == 0;
  if (Name)
    XFree(Name);
  XWindowAttributes Attributes;
  return Matches && XGetWindowAttributes(Connection, Candidate, &Attributes) &&
         Attributes.map_state == IsViewable;
}

// The first viewable window titled Title at or below Top, or None; the window manager's frames
// hold the programs' windows a level down.
Window Find(Display* Connection, Window Top, const char* Title) {
  if (Titled(Connection, Top, Title))
    return Top;
  Window Root = None, Parent = None, *Children = nullptr;
  unsigned Count = 0;
  if (!XQueryTree(Connection, Top, &Root, &Parent, &Children, &Count))
    return None;
  Window Found = None;
  for (unsigned Index = 0; Index < Count && Found == None; ++Index)
    Found = Find(Connection, Children[Index], Title);
  if (Children)
    XFree(Children);
  return Found;
}

} // namespace

int main(int Count, char** Arguments) {
  if (Count != 2) {
    std::fputs("usage: vcl_window_ping TITLE\n", stderr);
    return 2;
  }
  Display* Connection = XOpenDisplay(nullptr);
  if (!Connection) {
    std::fputs("vcl_window_ping: cannot open the display\n", stderr);
    return 1;
  }
  std::signal(SIGTERM, Stop);
  std::signal(SIGINT, Stop);
  XSetErrorHandler(IgnoreErrors);
  const auto Start = TClock::now();
  const auto Since = [Start] {
    return long(
        std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - Start).count());
  };
  const Window Root = DefaultRootWindow(Connection);
  const Atom Protocols = XInternAtom(Connection, "WM_PROTOCOLS", False);
  const Atom Ping = XInternAtom(Connection, "_NET_WM_PING", False);
  // The answers are sent to the root for its substructure's listeners.
  XSelectInput(Connection, Root, SubstructureNotifyMask);

  Window Watched = None;
  long Answered = -1, Last = -1, Longest = 0, Answers = 0;
  bool Gone = false;
  auto NextPing = TClock::now();
  while (!Stopped && !Gone) {
    if (Watched == None) {
      Watched = Find(Connection, Root, Arguments[1]);
      if (Watched != None) {
        Last = Since();
        std::printf("found %ld\n", Last);
        std::fflush(stdout);
        XSelectInput(Connection, Watched, StructureNotifyMask);
      }
    }
    if (Watched != None && TClock::now() >= NextPing) {
      XEvent Event{};
      Event.xclient.type = ClientMessage;
      Event.xclient.window = Watched;
      Event.xclient.message_type = Protocols;
      Event.xclient.format = 32;
      Event.xclient.data.l[0] = long(Ping);
      Event.xclient.data.l[1] = CurrentTime;
      Event.xclient.data.l[2] = long(Watched);
      XSendEvent(Connection, Watched, False, NoEventMask, &Event);
      NextPing = TClock::now() + std::chrono::milliseconds(50);
    }
    XFlush(Connection);
    pollfd Polled{ConnectionNumber(Connection), POLLIN, 0};
    poll(&Polled, 1, 10);
    while (XPending(Connection)) {
      XEvent Event;
      XNextEvent(Connection, &Event);
      if (Event.type == ClientMessage && Event.xclient.window == Root &&
          Event.xclient.message_type == Protocols && Atom(Event.xclient.data.l[0]) == Ping &&
          Watched != None && Window(Event.xclient.data.l[2]) == Watched) {
        const long Now = Since();
        Longest = std::max(Longest, Now - Last);
        Last = Now;
        if (Answered < 0)
          Answered = Now;
        ++Answers;
      } else if ((Event.type == UnmapNotify && Event.xunmap.window == Watched) ||
                 (Event.type == DestroyNotify && Event.xdestroywindow.window == Watched)) {
        Gone = true;
      }
    }
  }
  if (Last >= 0)
    Longest = std::max(Longest, Since() - Last);
  std::printf("answered %ld longest-gap %ld answers %ld\n", Answered, Longest, Answers);
  XCloseDisplay(Connection);
  return 0;
}
