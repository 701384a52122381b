"""An FTP server for tests on loopback (pyftpdlib), plain or with TLS offered (AUTH TLS,
on the control connection).

Every command the client sends is appended to <dir>/commands.log, one a line ("PASS"
without its argument). --refuse NAME answers STOR of that file name with 550. --freeze NAME
(* for any name) stops the whole server (SIGSTOP) once a STOR of that file name has started its
transfer, after writing <dir>/frozen; it stays frozen until killed.
Start: python3 ftp.py --dir D --root R --user U --password P [--cert C --key K] [--refuse NAME]
[--freeze NAME];
prints "PORT n" once it listens.
"""
import argparse
import logging
import os
import signal
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def handler_class(base, log_path, refused, frozen):
    class Logged(base):
        def pre_process_command(self, line, cmd, arg):
            shown = cmd if cmd == "PASS" else (cmd + " " + arg if arg else cmd)
            with open(log_path, "a", encoding="utf-8") as f:
                f.write(shown + "\n")
            if cmd == "STOR" and refused and os.path.basename(arg or "") == refused:
                self.respond("550 Refused by the test server.")
                return
            if cmd == "STOR" and frozen in ("*", os.path.basename(arg or "")):
                # The transfer starts (the data connection is taken), then nothing answers.
                super().pre_process_command(line, cmd, arg)
                with open(os.path.join(os.path.dirname(log_path), "frozen"), "w", encoding="utf-8") as f:
                    f.write(arg + "\n")
                os.kill(os.getpid(), signal.SIGSTOP)
                return
            if cmd == "PROT" and (arg or "").upper() == "P":
                # pyftpdlib's TLS data channel fails against current OpenSSL clients: the
                # control connection (login and commands) is protected, the data goes plain.
                self.respond("536 Data protection is not offered by this test server.")
                return
            return super().pre_process_command(line, cmd, arg)

    return Logged


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--refuse")
    parser.add_argument("--freeze")
    args = parser.parse_args()
    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, os.path.abspath(args.root), perm="elradfmwMT")
    base = FTPHandler
    if args.cert:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler
    handler = handler_class(base, os.path.join(os.path.abspath(args.dir), "commands.log"), args.refuse, args.freeze)
    handler.authorizer = authorizer
    handler.banner = "Test FTP server ready."
    # A refused login answers at once: the tests wait for no penalty.
    handler.auth_failed_timeout = 0
    if args.cert:
        handler.certfile = args.cert
        handler.keyfile = args.key
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    sys.exit(main())
