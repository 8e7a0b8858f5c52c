"""Interoperability of the tool's remote ports and jukebox-sim's network server with
implementations we did not write: ser2net (in front of jukebox-sim's pseudo-terminal,
raw TCP and Telnet/RFC 2217 accepters) and the RFC 2217 client of python3-serial.

Usage: /usr/bin/python3 interop_test.py JUKEBOX_SIM ZOLVANE_CLI IMAGES CASE
Exit status 0 passed, 1 failed, 77 skipped (ser2net is not installed)."""

import os
import sys
import tempfile
import time

from remote_line import Failed, Session, check, need_ser2net, DelayRelay, SKIP

RFC2217 = "telnet(rfc2217),tcp"
RAW = "tcp"


def behind_ser2net(session, devices, accepter, verbose=False):
    """jukebox-sim with `devices` behind ser2net; the port name for zolvane-cli."""
    pty, sim = session.sim(devices, verbose=verbose)
    port = session.ser2net(pty, accepter)
    scheme = "rfc2217" if accepter == RFC2217 else "tcp"
    return "%s://127.0.0.1:%d" % (scheme, port), pty, sim


def case_detect(session, images):
    """The scan finds the controllers of each request form through the RFC 2217 accepter.
    (The scan waits out every id that does not answer, about a minute in all; raw TCP
    is covered by the events case.)"""
    name, _, _ = behind_ser2net(session, ["controller:2:irlend", "controller:9:jostra", "controller:14:halvex"],
                                RFC2217)
    _, out, _ = session.cli(["--port", name, "detect"])
    found = [line.split(":")[0] for line in out.splitlines() if line.startswith("ID ")]
    check(found == ["ID 02", "ID 09", "ID 14"], "detect through %s found:\n%s" % (name, out))


def case_events(session, images):
    """The event display's data is the same through ser2net as on the pseudo-terminal."""
    for accepter in (RFC2217, RAW):
        name, pty, _ = behind_ser2net(session, ["controller:7:jostra:gate=4242"], accepter)
        # The terminal first: once a client has connected, ser2net holds it open, and the
        # tool then refuses a port another program holds.
        direct = session.cli(["--port", pty, "--device", "ID 7", "--model", "Pellora", "events", "--json"])[1]
        remote = session.cli(["--port", name, "--device", "ID 7", "--model", "Pellora", "events", "--json"])[1]
        check(remote == direct and "4242" in remote, "%s:\n%s\nagainst the terminal:\n%s" % (name, remote, direct))


def case_fram(session, images):
    """An image full of 0xFF (the Telnet escape byte) goes into the FRAM and comes back
    the same, through the RFC 2217 accepter."""
    name, _, _ = behind_ser2net(session, ["controller:5:halvex:fram=2048"], RFC2217)
    image = bytes(0xFF if (i // 7) % 2 == 0 else i % 256 for i in range(2048))
    loaded = os.path.join(session.folder, "in.bin")
    saved = os.path.join(session.folder, "out.bin")
    with open(loaded, "wb") as f:
        f.write(image)
    base = ["--port", name, "--device", "ID 5", "--model", "Varnis"]
    session.cli(base + ["--yes", "fram", "load", loaded])
    session.cli(base + ["fram", "save", saved])
    with open(saved, "rb") as f:
        check(f.read() == image, "the FRAM saved through ser2net differs from the image loaded")


def case_refusal(session, images):
    """A plain Telnet port of ser2net (no RFC 2217) refuses serial port control, and a raw
    port does not answer the offer: either is refused, naming the tcp:// port. A port
    that another client holds is refused in ser2net's words."""
    for accepter, said in (("telnet,tcp", "refuses RFC 2217 serial port control"),
                           (RAW, "did not answer the offer of RFC 2217 serial port control")):
        pty, _ = session.sim(["controller:5:halvex"], name="sim-" + accepter.split(",")[0])
        port = session.ser2net(pty, accepter)
        _, _, err = session.cli(["--port", "rfc2217://127.0.0.1:%d" % port, "--device", "ID 5", "events"],
                                expect_status=5)
        check(said in err and "use tcp://127.0.0.1:%d" % port in err, err)

    # Another client holds the port: ser2net says so and closes, and so does the tool.
    import socket
    pty, _ = session.sim(["controller:5:halvex"], name="sim-busy")
    port = session.ser2net(pty, RFC2217, kick_old_user=False)
    with socket.create_connection(("127.0.0.1", port)) as holder:
        holder.recv(100)  # ser2net's own negotiation: the port is taken now
        _, _, err = session.cli(["--port", "rfc2217://127.0.0.1:%d" % port, "--device", "ID 5", "events"],
                                expect_status=5)
    # ser2net hangs up a moment after its answer: the tool sees it while opening (and then
    # quotes ser2net) or at the first request (a lost port); either way the run fails
    # saying so.
    check("closed the connection at once, saying \"Port already in use\"" in err or "has gone" in err, err)


def case_download(session, images):
    """The controller's two-stage firmware download through the RFC 2217 accepter."""
    name, _, _ = behind_ser2net(session, ["controller:63:irlend", "bootloader:63"], RFC2217)
    _, _, err = session.cli(["--port", name, "download", "controller",
                             os.path.join(images, "controller-1.hex"), os.path.join(images, "controller-2.hex")])
    check("done: the controller confirmed the end" in err, err)


def case_slow(session, images):
    """A network that holds every piece 200 ms each way: the functions still finish."""
    _, pty, _ = behind_ser2net(session, ["controller:5:halvex"], RFC2217)
    relay = DelayRelay(session.ser2net(pty, RFC2217), 0.2)
    try:
        name = "rfc2217://127.0.0.1:%d" % relay.port
        base = ["--port", name, "--device", "ID 5", "--model", "Varnis"]
        _, out, _ = session.cli(base + ["events", "--json"])
        check("\"gate\"" in out or "gate" in out.lower(), out)
        session.cli(base + ["fram", "save", os.path.join(session.folder, "slow.bin")])
        check(os.path.getsize(os.path.join(session.folder, "slow.bin")) == 512, "the FRAM image is incomplete")
    finally:
        relay.close()


def case_listen(session, images):
    """The network board and PV downloads over jukebox-sim --listen: the devices see the
    tool's DTR and RTS through RFC 2217, which no pseudo-terminal carries, and the PV
    monitor's XON/XOFF holds the image as on a local line."""
    for device, files, said in (("netboard", ["netboard-1.hex", "netboard-2.hex"], "the network board"),
                                ("pvmonitor", ["pv.hex"], "the PV module")):
        name, _ = session.sim([device], listen="rfc2217://127.0.0.1:0", name=device)
        kind = "pv" if device == "pvmonitor" else device
        _, _, err = session.cli(["--port", name, "download", kind] + [os.path.join(images, f) for f in files])
        check("done: %s confirmed the end" % said in err, err)


def case_peerclose(session, images):
    """The far end going away in the middle of a FRAM save is a lost port: one message,
    the run ends; the next run connects again."""
    import subprocess
    devices = ["controller:5:halvex:fram=2048:chunk=64/50"]
    name, sim = session.sim(devices, listen="rfc2217://127.0.0.1:0", verbose=True)
    env = dict(os.environ, ZOLVANE_PROFILE=os.path.join(session.folder, "profile.ini"))
    base = [session.cli_path, "--port", name, "--device", "ID 5", "--model", "Varnis", "fram", "save"]
    run = subprocess.Popen(base + [os.path.join(session.folder, "lost.bin")], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    # The reply to the FRAM read comes in pieces over three seconds: the simulator goes
    # once it has begun to send it.
    deadline = time.monotonic() + 30
    while "|.1280" not in sim.err() or "sent " not in sim.err().split("|.1280", 1)[1]:
        check(time.monotonic() < deadline and run.poll() is None, "the FRAM read never began:\n" + sim.err())
        time.sleep(0.01)
    sim.process.kill()
    _, err = run.communicate(timeout=30)
    err = err.decode(errors="replace")
    check(run.returncode == 5 and err.count("has gone") == 1, "status %d:\n%s" % (run.returncode, err))
    check(not os.path.exists(os.path.join(session.folder, "lost.bin")), "a partial FRAM image was written")

    session.sim(devices, listen=name, name="sim-again")  # the same port number
    session.cli(base[1:] + [os.path.join(session.folder, "whole.bin")])


def case_rawlines(session, images):
    """Over raw TCP there are no modem lines: the network board download says so and
    ends, instead of waiting for a boot loader that nothing starts."""
    name, _ = session.sim(["netboard"], listen="tcp://127.0.0.1:0")
    _, _, err = session.cli(["--port", name, "download", "netboard", os.path.join(images, "netboard-1.hex"),
                             os.path.join(images, "netboard-2.hex")], expect_status=6)
    check("without DTR and RTS" in err and "rfc2217://127.0.0.1:" in err, err)


def case_pyserial(session, images):
    """python3-serial's RFC 2217 client against jukebox-sim --listen: baud rate set and
    answered, DTR and RTS reach the network board, every byte value both ways."""
    import serial  # Debian's python3-serial, in /usr/bin/python3

    name, _ = session.sim(["loopback"], listen="rfc2217://127.0.0.1:0", name="loopback")
    port = serial.serial_for_url(name, baudrate=9600, timeout=5)
    try:
        port.baudrate = 19200  # the client waits for the server's answer to each setting
        data = bytes(range(256)) * 4
        port.write(data)
        back = port.read(len(data))
        check(back == data, "the loopback returned %d bytes, %s" % (len(back), "differing" if back else "none"))
    finally:
        port.close()

    board, _ = session.sim(["netboard"], listen="rfc2217://127.0.0.1:0", name="netboard")
    port = serial.serial_for_url(board, baudrate=9600, timeout=5, do_not_open=True)
    port.dtr = False
    port.rts = True
    port.open()
    try:
        port.rts = False
        port.dtr = True
        greeting = port.read_until(b"Listening...")
        check(greeting.endswith(b"Listening..."), "the network board did not greet: %r" % greeting)
    finally:
        port.close()


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    if len(sys.argv) != 5 or sys.argv[4] not in CASES:
        print(__doc__ + "CASE: " + ", ".join(CASES), file=sys.stderr)
        return 2
    sim, cli, images, case = sys.argv[1:]
    if case not in ("pyserial", "listen", "rawlines", "peerclose"):
        need_ser2net()
    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="zolvane-interop-") as folder:
        with Session(folder, sim, cli) as session:
            try:
                CASES[case](session, images)
            except Failed as failed:
                print("FAILED: %s" % failed, file=sys.stderr)
                for process in session.processes:
                    print("--- %s\n%s" % (process.err_path, process.err()[-2000:]), file=sys.stderr)
                return 1
    print("%s passed in %.1f s" % (case, time.monotonic() - start))
    return 0


if __name__ == "__main__":
    sys.exit(main())
