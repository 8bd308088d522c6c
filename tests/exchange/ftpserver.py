#!/usr/bin/python3
"""FTP peer for the tests: an anonymous user with full rights on a folder,
on a free loopback port, which it prints as its first line.
--abbruch-nach N drops the control connection once an upload has brought
N bytes, as a device that goes away in the middle of a transfer."""
import argparse

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

p = argparse.ArgumentParser()
p.add_argument("ordner")
p.add_argument("--abbruch-nach", type=int, default=0)
a = p.parse_args()


class Daten(DTPHandler):
    def handle_read(self):
        super().handle_read()
        if a.abbruch_nach and self.tot_bytes_received >= a.abbruch_nach:
            self.cmd_channel.close()

    handle_read_event = handle_read


zugang = DummyAuthorizer()
zugang.add_anonymous(a.ordner, perm="elradfmw")
FTPHandler.authorizer = zugang
FTPHandler.dtp_handler = Daten
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
