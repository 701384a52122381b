"""A stand-in for the hosted pool service, for tests on loopback.

Serves both script paths by GET and POST (and files under <dir>/site for other paths),
answers in the tagged reply format, keeps the service's state between requests and logs
every request to <dir>/requests.log as one JSON line (verb, path, raw body).

<dir>/config.json (read at every request) shapes the replies:
  {"replies": {"Action": {"code": 0, "text": "", "records": [["f1", "f2"], ...]}},
  (for httpUploadFileInChunks the reply to its "Done" request)
   "queued_code": 77, "queued_text": "...", "zip_queue": [5, 3, 0], "poll_seconds": 2,
   "zip_id": 41, "fail_chunk": 2}
  "ftp_root": the FTP peer's root folder: HostLogout with UseZip=Y unzips the package
  <ftp_root>/<TempFolderIn>/<TempFTPZip> into its folder (bare entry names only; the names
  go to <dir>/unzipped.json, the package is removed).
<dir>/entries.json, when present, is the store of the players' entries:
  {"header": "text", "pending": ["text", ...], "pending2": [...], "retrieved": [...],
   "last_date": "...", "customer": 555}; GetEntriesStatus answers its counts, DownloadEntries
  the header (the entry file's header lines, "" when absent) and the texts (PendingOnly=1: the
  pending ones, else all, the pending before the retrieved) followed by "<BKRC=0>", MailEntries and
  DeleteEntries (which empties the pending lists, or all) note what they did in it, and
  RetrievedEntries moves the pending ones to the retrieved: with Entries (names joined by
  ","), only the texts whose every line that begins "PLAYERID=" is named, a line's name being
  the first 16 hexadecimal digits of the SHA-256 of its bytes; an entry posted after the
  download stays pending.
<dir>/script.json is a queue of replies that go before everything else, one per request:
  {"kind": "error", "code": 17, "text": "..."} | {"kind": "notag", "text": "..."} |
  {"kind": "raw", "text": "..."} | {"kind": "dribble", "text": "...", "delay": 0.2} |
  {"kind": "silent", "seconds": 30} | {"kind": "empty"} | {"kind": "redirect", "location": "..."} |
  {"kind": "stall", "length": 100000, "text": "...", "seconds": 30} (the headers with that
  Content-Length and the text, then nothing for the seconds; 0: the connection closes)
Start: python3 hosted.py --dir D [--cert C --key K]; prints "PORT n" once it listens.
"""
import argparse
import hashlib
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SCRIPTS = ("/v2013/servlet2013.asp", "/v2013/ftpservlet2013.asp")
LOCK = threading.Lock()
STATE = {"chunks": {}, "queue_at": 0, "folder": "."}


def load(path, default):
    try:
        with open(path, "r", encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return default


def pop_script(folder):
    path = os.path.join(folder, "script.json")
    queue = load(path, [])
    if not queue:
        return None
    first = queue.pop(0)
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(queue, f)
    os.replace(tmp, path)
    return first


def tagged(code, text="", records=()):
    out = "<BKRC=%d>%s" % (code, text)
    if records:
        out += "^^^^"
        for record in records:
            out += "".join(str(field) + "^{^{" for field in record) + "^^^^"
    return out


def fields_of(raw):
    fields = {}
    for name, value in urllib.parse.parse_qsl(raw, keep_blank_values=True, encoding="latin-1"):
        fields.setdefault(name, value)
    return fields


def unzip(config, fields):
    root = config.get("ftp_root")
    if not root or fields.get("UseZip") != "Y":
        return
    target = os.path.join(root, fields.get("TempFolderIn", "").strip("/"))
    package = os.path.join(target, os.path.basename(fields.get("TempFTPZip", "")))
    if not os.path.isfile(package):
        return
    names = []
    with zipfile.ZipFile(package) as z:
        for info in z.infolist():
            names.append(info.filename)
            bare = os.path.basename(info.filename)
            if bare != info.filename or bare in ("", ".", ".."):
                continue
            with z.open(info) as src, open(os.path.join(target, bare), "wb") as out:
                out.write(src.read())
    os.remove(package)
    with open(os.path.join(STATE["folder"], "unzipped.json"), "w", encoding="utf-8") as f:
        json.dump(names, f)


def all_named(text, names):
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    return all(hashlib.sha256(line.encode("latin-1")).hexdigest()[:16] in names
               for line in lines if line.startswith("PLAYERID="))


def entries_answer(folder, action, fields):
    path = os.path.join(folder, "entries.json")
    store = load(path, None)
    if store is None:
        return None
    pending = store.get("pending", []) + store.get("pending2", [])
    every = pending + store.get("retrieved", [])
    wanted = pending if fields.get("PendingOnly") == "1" else every
    if action == "GetEntriesStatus":
        return tagged(0, "", [[len(store.get("pending", [])), len(store.get("pending2", [])),
                               len(store.get("retrieved", [])), store.get("last_date", ""),
                               store.get("customer", 555)]])
    if action == "DownloadEntries":
        return store.get("header", "") + "".join(wanted) + tagged(0)
    if action == "MailEntries":
        store["mailed"] = store.get("mailed", 0) + len(wanted)
    elif action == "DeleteEntries":
        store["deleted_copy"] = fields.get("DeleteCopy", "")
        store["pending"], store["pending2"] = [], []
        if fields.get("PendingOnly") != "1":
            store["retrieved"] = []
    elif action == "RetrievedEntries":
        named = fields.get("Entries")
        for key in ("pending", "pending2"):
            kept = []
            for text in store.get(key, []):
                if named is None or all_named(text, named.split(",")):
                    store["retrieved"] = store.get("retrieved", []) + [text]
                else:
                    kept.append(text)
            store[key] = kept
    else:
        return None
    with open(path, "w", encoding="utf-8") as f:
        json.dump(store, f)
    return tagged(0)


def answer(folder, fields):
    config = load(os.path.join(folder, "config.json"), {})
    action = fields.get("Action", "")
    if action in ("GetEntriesStatus", "DownloadEntries", "MailEntries", "DeleteEntries", "RetrievedEntries"):
        stored = entries_answer(folder, action, fields)
        if stored is not None:
            return stored
    if action == "HostLogout":
        unzip(config, fields)
    configured = config.get("replies", {}).get(action)
    if action == "HostLogin" and config.get("queued_code") and fields.get("ZipResubmit") != "Y":
        return tagged(int(config["queued_code"]), config.get("queued_text", "Already queued. Send again?"))
    if action in ("HostLogout", "ZipStatus") and "zip_queue" in config:
        queue = config["zip_queue"]
        at = STATE["queue_at"]
        STATE["queue_at"] = at + 1
        position = queue[min(at, len(queue) - 1)] if queue else 0
        return tagged(0, "", [[config.get("zip_id", 41), position, config.get("poll_seconds", "")]])
    if action == "httpUploadFileInChunks":
        name = fields.get("FileName", "")
        phase = fields.get("UploadPhase", "")
        chunks = STATE["chunks"]
        if phase == "Start":
            chunks[name] = []
        if phase in ("Start", "In-progress"):
            chunks.setdefault(name, []).append(fields.get("FileLine", ""))
            if config.get("fail_chunk") == len(chunks[name]):
                return tagged(55, "Chunk refused.")
        if phase == "Done":
            save_upload(folder, name, "".join(chunks.pop(name, [])))
            # The closing reply: the configured one (the posted page's customer number).
            if configured is not None:
                return tagged(int(configured.get("code", 0)), configured.get("text", ""), configured.get("records", []))
        return tagged(0)
    if action == "httpUploadFileAll":
        count = int(fields.get("LineCount", "0") or 0)
        save_upload(folder, fields.get("FileName", ""),
                    "".join(fields.get("FileLine%d" % k, "") for k in range(1, count + 1)))
        return tagged(0)
    if configured is not None:
        return tagged(int(configured.get("code", 0)), configured.get("text", ""), configured.get("records", []))
    return tagged(0)


def save_upload(folder, name, text):
    target = os.path.join(folder, "uploads")
    os.makedirs(target, exist_ok=True)
    with open(os.path.join(target, os.path.basename(name) or "unnamed"), "wb") as f:
        f.write(text.encode("latin-1"))


class Handler(BaseHTTPRequestHandler):
    folder = "."

    def log_message(self, *args):
        pass

    def do_HEAD(self):
        self.log("HEAD", "")
        self.send_response(200)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        path, _, query = self.path.partition("?")
        self.handle_request("GET", path, query)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0") or 0)
        body = self.rfile.read(length).decode("latin-1")
        self.handle_request("POST", self.path.partition("?")[0], body)

    def log(self, verb, body):
        entry = {"verb": verb, "path": self.path.partition("?")[0], "raw": self.path, "body": body,
                 "headers": dict(self.headers.items())}
        with LOCK, open(os.path.join(self.folder, "requests.log"), "a", encoding="utf-8") as f:
            f.write(json.dumps(entry) + "\n")

    def handle_request(self, verb, path, body):
        self.log(verb, body)
        with LOCK:
            script = pop_script(self.folder)
            if script is None:
                if path in SCRIPTS:
                    text = answer(self.folder, fields_of(body))
                else:
                    text = self.site_file(path)
                    if text is None:
                        return self.reply(404, "<html>Not found</html>")
        if script is not None:
            return self.scripted(script)
        return self.reply(200, text)

    def site_file(self, path):
        target = os.path.normpath(os.path.join(self.folder, "site", path.lstrip("/")))
        if not target.startswith(os.path.join(self.folder, "site")) or not os.path.isfile(target):
            return None
        with open(target, "rb") as f:
            return f.read().decode("latin-1")

    def scripted(self, script):
        kind = script.get("kind")
        if kind == "silent":
            time.sleep(float(script.get("seconds", 30)))
            return
        if kind == "empty":
            return self.reply(200, "")
        if kind == "redirect":
            self.send_response(302)
            self.send_header("Location", script.get("location", "/"))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        if kind == "error":
            return self.reply(200, tagged(int(script.get("code", 1)), script.get("text", "")))
        if kind == "stall":
            data = script.get("text", "").encode("latin-1")
            self.send_response(200)
            self.send_header("Content-Length", str(int(script.get("length", 100000))))
            self.end_headers()
            self.wfile.write(data)
            self.wfile.flush()
            time.sleep(float(script.get("seconds", 30)))
            self.close_connection = True
            return
        if kind == "dribble":
            data = script.get("text", "").encode("latin-1")
            self.send_response(200)
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            try:
                for i in range(len(data)):
                    self.wfile.write(data[i:i + 1])
                    self.wfile.flush()
                    time.sleep(float(script.get("delay", 0.2)))
            except OSError:
                pass
            return
        return self.reply(int(script.get("status", 200)), script.get("text", ""))

    def reply(self, status, text):
        data = text.encode("latin-1")
        self.send_response(status)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    Handler.folder = os.path.abspath(args.dir)
    STATE["folder"] = Handler.folder
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
