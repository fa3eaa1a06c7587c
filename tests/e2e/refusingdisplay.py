#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# An X display that lets one client in, as an X server under load may take
# one connection and refuse the next: it listens on the loopback at
# 127.0.0.1:6000+N, forwards the first connection to the real display named
# by DISPLAY (its local socket), and closes every later one at once.
# Prints N once it listens; ends when its standard input closes or after
# LIFETIME seconds.
#   refusingdisplay.py [LIFETIME]
import os
import selectors
import socket
import sys
import time


def real_display_socket():
    display = os.environ["DISPLAY"]
    number = display.rsplit(":", 1)[1].split(".")[0]
    return "/tmp/.X11-unix/X" + number


def listen():
    for number in range(50, 100):
        server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            server.bind(("127.0.0.1", 6000 + number))
        except OSError:
            server.close()
            continue
        server.listen(16)
        return server, number
    sys.exit("refusingdisplay: no free display number")


def main():
    lifetime = float(sys.argv[1]) if len(sys.argv) > 1 else 60
    server, number = listen()
    print(number, flush=True)
    selector = selectors.DefaultSelector()
    selector.register(server, selectors.EVENT_READ, "accept")
    selector.register(sys.stdin, selectors.EVENT_READ, "stdin")
    peers = {}
    admitted = False
    end = time.monotonic() + lifetime
    while time.monotonic() < end:
        for key, _ in selector.select(timeout=0.5):
            if key.data == "stdin":
                if not sys.stdin.buffer.read1(4096):
                    return
            elif key.data == "accept":
                client, _ = server.accept()
                if admitted:
                    client.close()  # refused
                    continue
                admitted = True
                upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                upstream.connect(real_display_socket())
                peers[client] = upstream
                peers[upstream] = client
                selector.register(client, selectors.EVENT_READ, "pipe")
                selector.register(upstream, selectors.EVENT_READ, "pipe")
            else:
                source = key.fileobj
                data = source.recv(65536)
                other = peers.get(source)
                if not data or other is None:
                    for end_point in (source, other):
                        if end_point is not None and end_point in peers:
                            selector.unregister(end_point)
                            peers.pop(end_point)
                            end_point.close()
                    continue
                other.sendall(data)


if __name__ == "__main__":
    main()
