"""An SMTP server for tests on loopback (aiosmtpd) that keeps every message it receives.

Each message becomes <dir>/mail-N.json: {"from": envelope sender, "to": [envelope
recipients], "data": the message text, "conn": the number of the connection it came on,
"tls": whether that connection was encrypted}. <dir>/connections.json lists every
connection in order: {"tls": encrypted at its end, "auth": [{"user", "tls", "ok"}]}.

Options: --user/--password require AUTH with that account (refused before STARTTLS when
the server offers it); --cert/--key offer STARTTLS with that certificate, or with
--implicit-tls speak TLS at once (as on port 465); --refuse ADDRESS answers 550 to that
recipient; --pop USER:PASSWORD also runs a small POP3 service (its port in <dir>/pop-port,
its logins in <dir>/pop.json) and refuses every recipient until a POP login succeeded;
--freeze-after N stops the whole server (SIGSTOP) once the connection of its Nth message has
been answered its QUIT, after writing <dir>/frozen: later connections are taken by the
system and never answered, until the server is killed; --drop-in-message N drops the
connection of the Nth message once its first line has come, without an answer.
Start: python3 smtp.py --dir D [options]; prints "PORT n" once it listens.
"""
import argparse
import asyncio
import json
import logging
import os
import signal
import socket
import ssl
import sys
import threading
import time
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def write_json(path, value):
    with open(path + ".part", "w", encoding="utf-8") as f:
        json.dump(value, f)
    os.replace(path + ".part", path)


def is_tls(server):
    transport = server.transport
    return transport is not None and transport.get_extra_info("ssl_object") is not None


class Keeper:
    def __init__(self, args):
        self.args = args
        self.folder = args.dir
        self.count = 0
        self.servers = []  # one protocol object per connection, in order
        self.connections = []
        self.pop_logins = 0
        self.begun = 0  # messages whose DATA began
        self.lock = threading.Lock()

    def connection(self, server):
        for n, known in enumerate(self.servers):
            if known is server:
                return n
        self.servers.append(server)
        self.connections.append({"tls": False, "auth": []})
        return len(self.servers) - 1

    def save_connections(self):
        write_json(os.path.join(self.folder, "connections.json"), self.connections)

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        n = self.connection(server)
        self.connections[n]["tls"] = is_tls(server)
        self.save_connections()
        session.host_name = hostname
        return responses

    def authenticate(self, server, session, envelope, mechanism, auth_data):
        n = self.connection(server)
        ok = False
        user = ""
        if isinstance(auth_data, LoginPassword):
            user = auth_data.login.decode("utf-8", "replace")
            ok = auth_data.login.decode() == self.args.user and auth_data.password.decode() == self.args.password
        self.connections[n]["auth"].append({"user": user, "tls": is_tls(server), "ok": ok})
        self.save_connections()
        return AuthResult(success=ok, handled=False)

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.args.refuse and address.lower() == self.args.refuse.lower():
            return "550 5.1.1 Mailbox unavailable"
        if self.args.pop and self.pop_logins == 0:
            return "553 5.7.1 Log in to the POP server first"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        n = self.connection(server)
        self.count += 1
        path = os.path.join(self.folder, "mail-%d.json" % self.count)
        body = envelope.content.decode("latin-1") if isinstance(envelope.content, bytes) else envelope.content
        write_json(path, {"from": envelope.mail_from, "to": list(envelope.rcpt_tos), "data": body,
                          "conn": n + 1, "tls": is_tls(server)})
        return "250 Message accepted"

    async def handle_QUIT(self, server, session, envelope):
        if self.args.freeze_after and self.count >= self.args.freeze_after:
            # Once the goodbye below has gone out, nothing answers any more.
            asyncio.get_running_loop().call_soon(self.freeze)
        return "221 Bye"

    def freeze(self):
        with open(os.path.join(self.folder, "frozen"), "w", encoding="utf-8") as f:
            f.write("%d\n" % self.count)
        os.kill(os.getpid(), signal.SIGSTOP)


class DroppingSMTP(SMTP):
    """Drops the connection in the middle of the message whose number the keeper names."""

    async def smtp_DATA(self, arg):
        keeper = self.event_handler
        if not keeper.args.drop_in_message or not self.envelope.rcpt_tos or arg:
            return await super().smtp_DATA(arg)
        keeper.begun += 1
        if keeper.begun != keeper.args.drop_in_message:
            return await super().smtp_DATA(arg)
        await self.push("354 End data with <CR><LF>.<CR><LF>")
        await self._reader.readuntil(b"\r\n")
        self.transport.abort()


class DroppingController(Controller):
    def factory(self):
        return DroppingSMTP(self.handler, **self.SMTP_kwargs)


def run_pop(keeper, user, password):
    """A POP3 service with an empty mailbox: enough for a login before sending."""
    logins = []

    async def serve(reader, writer):
        given = None
        writer.write(b"+OK POP3 ready\r\n")
        while True:
            line = await reader.readline()
            if not line:
                break
            words = line.decode("latin-1").strip().split(" ", 1)
            verb = words[0].upper()
            arg = words[1] if len(words) > 1 else ""
            if verb == "CAPA":
                writer.write(b"+OK\r\nUSER\r\n.\r\n")
            elif verb == "USER":
                given = arg
                writer.write(b"+OK\r\n")
            elif verb == "PASS":
                ok = given == user and arg == password
                logins.append({"user": given, "ok": ok})
                write_json(os.path.join(keeper.folder, "pop.json"), logins)
                if ok:
                    keeper.pop_logins += 1
                    writer.write(b"+OK logged in\r\n")
                else:
                    writer.write(b"-ERR invalid login\r\n")
            elif verb == "QUIT":
                writer.write(b"+OK bye\r\n")
                await writer.drain()
                break
            elif verb in ("STAT", "NOOP"):
                writer.write(b"+OK 0 0\r\n" if verb == "STAT" else b"+OK\r\n")
            elif verb == "LIST":
                writer.write(b"+OK 0 messages\r\n.\r\n")
            else:
                writer.write(b"-ERR unknown command\r\n")
            await writer.drain()
        writer.close()

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(asyncio.start_server(serve, "127.0.0.1", 0))
    port = server.sockets[0].getsockname()[1]
    with open(os.path.join(keeper.folder, "pop-port"), "w") as f:
        f.write(str(port))
    threading.Thread(target=loop.run_forever, daemon=True).start()


def main():
    # The server's own warnings (AUTH without TLS on purpose) would only clutter the test output.
    logging.disable(logging.WARNING)
    warnings.simplefilter("ignore")
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--implicit-tls", action="store_true")
    parser.add_argument("--refuse")
    parser.add_argument("--pop")
    parser.add_argument("--freeze-after", type=int, default=0)
    parser.add_argument("--drop-in-message", type=int, default=0)
    args = parser.parse_args()
    keeper = Keeper(args)
    if args.pop:
        pop_user, pop_password = args.pop.split(":", 1)
        run_pop(keeper, pop_user, pop_password)
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    kwargs = {}
    context = None
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
    if context and args.implicit_tls:
        kwargs["ssl_context"] = context
    elif context:
        kwargs["tls_context"] = context
    if args.user:
        kwargs["authenticator"] = keeper.authenticate
        kwargs["auth_required"] = True
        # Without TLS on offer the login goes in the clear, as such servers take it.
        kwargs["auth_require_tls"] = context is not None and not args.implicit_tls
    controller = DroppingController(keeper, hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    print("PORT %d" % port, flush=True)
    try:
        while True:
            time.sleep(3600)
    finally:
        controller.stop()


if __name__ == "__main__":
    sys.exit(main())
