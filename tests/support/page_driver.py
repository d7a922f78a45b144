#!/usr/bin/env python3
"""Usage: page_driver.py CHROMIUM STEP... where a step is "open URL", "key NAME"
(ArrowRight, ArrowLeft, Home, End) or "show", which prints the field the page's
elements hold as `jewels-tool show` draws it. Headless Chromium is driven over
its debugging pipe (descriptors 3 and 4): no port, nothing beyond the browser."""

import fcntl
import json
import os
import subprocess
import sys
import tempfile
import time

KEY_CODES = {"ArrowLeft": 37, "ArrowRight": 39, "Home": 36, "End": 35}

SHOW = r"""(() => {
  const pad = (text) => String(text).padStart(2);
  const draw = (kind) => kind === 'rock' ? '##' : kind === 'empty' ? '  ' : pad(kind);
  const kinds = {}, next = {};
  let columns = 0, rows = 0;
  for (const e of document.querySelectorAll('#field .cell')) {
    kinds[e.dataset.col + ',' + e.dataset.row] = e.dataset.kind;
    columns = Math.max(columns, +e.dataset.col + 1);
    rows = Math.max(rows, +e.dataset.row + 1);
  }
  for (const e of document.querySelectorAll('#field .next')) next[e.dataset.col] = e.dataset.kind;
  const line = (head, cell) => head + Array.from({length: columns}, (_, c) => cell(c) + '|').join('') + '\n';
  let text = line('    |', (c) => c in next ? pad(next[c]) : '  ') + '\n' + line('    |', pad) + line('----|', () => '--');
  for (let r = 0; r < rows; ++r) text += line('  ' + pad(r) + '|', (c) => draw(kinds[c + ',' + r]));
  const shown = (id) => document.getElementById(id).textContent;
  return text + '\nscore ' + shown('score') + ' after ' + shown('move') + ' moves\n';
})()"""


class Browser:
    def __init__(self, executable):
        # The browser's ends go above 4 first, then to 3 and 4 in the child.
        to_browser, self.commands = os.pipe()
        self.answers, from_browser = os.pipe()
        ends = [fcntl.fcntl(end, fcntl.F_DUPFD, 10) for end in (to_browser, from_browser)]
        for end in (to_browser, from_browser):
            os.close(end)
        self.profile = tempfile.TemporaryDirectory(prefix="page-driver-")
        flags = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--remote-debugging-pipe", f"--user-data-dir={self.profile.name}", "about:blank"]
        self.process = subprocess.Popen([executable, *flags], pass_fds=(3, 4), stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL,
                                        preexec_fn=lambda: [os.dup2(end, fd) for end, fd in zip(ends, (3, 4))])
        for end in ends:
            os.close(end)
        self.pending, self.serial, self.session = b"", 0, None

    def call(self, method, params=None, in_page=True):
        self.serial += 1
        message = {"id": self.serial, "method": method, "params": params or {}}
        if in_page:
            message["sessionId"] = self.session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.pending:
                chunk = os.read(self.answers, 1 << 16)
                if not chunk:
                    raise RuntimeError("the browser closed its pipe")
                self.pending += chunk
            text, self.pending = self.pending.split(b"\0", 1)
            answer = json.loads(text)
            if answer.get("id") == self.serial:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer["result"]

    def evaluate(self, expression):
        return self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})["result"].get("value")

    def open(self, url):
        target = self.call("Target.createTarget", {"url": url}, in_page=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 in_page=False)["sessionId"]
        # A new target holds about:blank until the page's own document comes in.
        deadline = time.monotonic() + 20
        while not self.evaluate("location.protocol !== 'about:' && document.readyState === 'complete'"):
            if time.monotonic() > deadline:
                raise RuntimeError(f"{url} did not load")
            time.sleep(0.02)

    def press(self, key):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent",
                      {"type": kind, "key": key, "code": key, "windowsVirtualKeyCode": KEY_CODES[key]})


def main():
    browser = Browser(sys.argv[1])
    try:
        for step in sys.argv[2:]:
            action, _, argument = step.partition(" ")
            if action == "open":
                browser.open(argument)
            elif action == "key":
                browser.press(argument)
            elif action == "show":
                sys.stdout.write(browser.evaluate(SHOW))
            else:
                raise RuntimeError(f"unknown step: {step}")
    finally:
        browser.process.terminate()
        browser.process.wait(timeout=20)


if __name__ == "__main__":
    main()
