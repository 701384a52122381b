"""An SMTP server for tests on loopback (aiosmtpd) that keeps every message it receives.

Each message becomes <dir>/mail-N.json: {"from": envelope sender, "to": [envelope
recipients], "data": the message text}. Start: python3 smtp.py --dir D; prints "PORT n"
once it listens.
"""
import argparse
import json
import os
import socket
import sys
import time

from aiosmtpd.controller import Controller


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.folder, "mail-%d.json" % self.count)
        body = envelope.content.decode("latin-1") if isinstance(envelope.content, bytes) else envelope.content
        with open(path + ".part", "w", encoding="utf-8") as f:
            json.dump({"from": envelope.mail_from, "to": list(envelope.rcpt_tos), "data": body}, f)
        os.replace(path + ".part", path)
        return "250 Message accepted"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    args = parser.parse_args()
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    controller = Controller(Keeper(args.dir), hostname="127.0.0.1", port=port)
    controller.start()
    print("PORT %d" % port, flush=True)
    try:
        while True:
            time.sleep(3600)
    finally:
        controller.stop()


if __name__ == "__main__":
    sys.exit(main())
