"""What the interop tests start and stop: jukebox-sim (on a pseudo-terminal or listening
on the network), ser2net in front of a pseudo-terminal with a generated configuration,
a relay that delays every piece by a fixed time each way, and zolvane-cli runs.

Everything listens on 127.0.0.1 on ports chosen at run time, and every process started
is ended by its own id, so the tests may run beside any others."""

import os
import shutil
import signal
import socket
import subprocess
import threading
import time

SKIP = 77  # CTest's skip status (SKIP_RETURN_CODE)
BOUND = 30  # seconds any one step may take at most


# Debian puts it in /usr/sbin, which a user's PATH often lacks.
SER2NET = shutil.which("ser2net") or ("/usr/sbin/ser2net" if os.access("/usr/sbin/ser2net", os.X_OK) else None)


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def free_port():
    """A port nobody listens on now (bound to 0, then let go)."""
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listening(port):
    """True when some socket listens on 127.0.0.1:port (read from /proc, so no
    connection is made: a connection to ser2net would open its device)."""
    wanted = "0100007F:%04X" % port
    try:
        with open("/proc/net/tcp") as table:
            for row in table.readlines()[1:]:
                fields = row.split()
                if fields[1] == wanted and fields[3] == "0A":
                    return True
    except OSError:
        pass
    return False


class Process:
    """A child process with its standard output and error in files of the work folder."""

    def __init__(self, args, folder, name):
        self.out_path = os.path.join(folder, name + ".out")
        self.err_path = os.path.join(folder, name + ".err")
        with open(self.out_path, "wb") as out, open(self.err_path, "wb") as err:
            self.process = subprocess.Popen(args, stdout=out, stderr=err, stdin=subprocess.DEVNULL)

    def first_line(self):
        deadline = time.monotonic() + BOUND
        while time.monotonic() < deadline:
            with open(self.out_path) as out:
                text = out.read()
            if "\n" in text:
                return text.split("\n", 1)[0]
            check(self.process.poll() is None, "%s ended at start: %s" % (self.out_path, self.err()))
            time.sleep(0.01)
        raise Failed("no first line from " + self.out_path)

    def err(self):
        with open(self.err_path, errors="replace") as err:
            return err.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Session:
    """The processes of one test, ended together."""

    def __init__(self, folder, sim, cli):
        self.folder = folder
        self.sim_path = sim
        self.cli_path = cli
        self.processes = []

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            process.stop()

    def start(self, args, name):
        process = Process(args, self.folder, name)
        self.processes.append(process)
        return process

    def sim(self, devices, listen=None, verbose=False, name="sim"):
        """Starts jukebox-sim; its pseudo-terminal path, or the name it listens on."""
        args = [self.sim_path] + (["--verbose"] if verbose else [])
        args += (["--listen", listen] if listen else []) + devices
        process = self.start(args, name)
        return process.first_line(), process

    def ser2net(self, device, accepter, kick_old_user=True):
        """Starts ser2net with one accepter ("telnet(rfc2217),tcp" or "tcp") in front of
        `device`; the port it listens on. Retries with another port when a test beside
        us took the one chosen. A new client takes the port from the one before unless
        kick_old_user is false."""
        for attempt in range(5):
            port = free_port()
            config = os.path.join(self.folder, "ser2net-%d.yaml" % attempt)
            with open(config, "w") as f:
                f.write("connection: &line\n"
                        "  accepter: %s,127.0.0.1,%d\n"
                        "  connector: serialdev,%s,9600n81,local\n"
                        "  options:\n"
                        "    kickolduser: %s\n" % (accepter, port, device, "true" if kick_old_user else "false"))
            process = self.start([SER2NET, "-n", "-u", "-c", config,
                                  "-P", os.path.join(self.folder, "ser2net-%d.pid" % attempt)],
                                 "ser2net-%d" % attempt)
            # ser2net keeps running when its port is taken (it tries again later): give it
            # a few seconds, then another port.
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline and process.process.poll() is None:
                if listening(port):
                    return port
                time.sleep(0.02)
            process.stop()
        raise Failed("ser2net never listened: " + process.err())

    def cli(self, args, expect_status=0):
        """Runs zolvane-cli with a profile of this test; (status, out, err)."""
        env = dict(os.environ, ZOLVANE_PROFILE=os.path.join(self.folder, "profile.ini"))
        done = subprocess.run([self.cli_path] + args, capture_output=True, env=env, timeout=BOUND * 2)
        out, err = done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace")
        if expect_status is not None:
            check(done.returncode == expect_status,
                  "zolvane-cli %s: exit status %d, not %d\n%s%s" % (" ".join(args), done.returncode,
                                                                    expect_status, out, err))
        return done.returncode, out, err


def need_ser2net():
    if SER2NET is None:
        print("SKIPPED: ser2net is not installed (bash scripts/install-deps.sh installs it)")
        raise SystemExit(SKIP)


class DelayRelay:
    """Passes a TCP connection on to 127.0.0.1:target, holding every piece `delay`
    seconds in each direction, as a slow network does. Serves one connection at a time."""

    def __init__(self, target, delay):
        self.target = target
        self.delay = delay
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.port = self.listener.getsockname()[1]
        self.stopping = False
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while not self.stopping:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            server = socket.create_connection(("127.0.0.1", self.target))
            for a, b in ((client, server), (server, client)):
                threading.Thread(target=self._pass, args=(a, b), daemon=True).start()

    def _pass(self, source, sink):
        # Each piece is sent `delay` after it arrived; pieces keep their order.
        pieces = []
        lock = threading.Condition()

        def send_later():
            while True:
                with lock:
                    while not pieces:
                        lock.wait()
                    due, data = pieces.pop(0)
                time.sleep(max(0.0, due - time.monotonic()))
                try:
                    if data is None:
                        sink.shutdown(socket.SHUT_WR)
                        return
                    sink.sendall(data)
                except OSError:
                    return

        threading.Thread(target=send_later, daemon=True).start()
        while True:
            try:
                data = source.recv(4096)
            except OSError:
                data = b""
            with lock:
                pieces.append((time.monotonic() + self.delay, data or None))
                lock.notify()
            if not data:
                return

    def close(self):
        self.stopping = True
        self.listener.close()
