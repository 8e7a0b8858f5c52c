package kerneltest;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;

/** The kernel's scsi_debug driver in the guest: loaded afresh for each configuration, and its delay. */
final class ScsiDebug {
    private static final Path PARAMETERS = Path.of("/sys/bus/pseudo/drivers/scsi_debug");

    private final Path module;

    ScsiDebug(Path moduleFolder) {
        module = moduleFolder.resolve("scsi_debug.ko");
    }

    /**
     * Removes the driver with its hosts and loads it with {@code parameters}. The midlayer scans
     * synchronously in the guest, so the units are there when insmod returns; the disk driver
     * attaches on its own time, so this waits for every disk's block device.
     */
    void load(String... parameters) throws IOException, InterruptedException {
        if (Files.isDirectory(PARAMETERS)) {
            run(List.of("busybox", "rmmod", "scsi_debug"));
        }
        List<String> command = new ArrayList<>(List.of("busybox", "insmod", module.toString()));
        command.addAll(List.of(parameters));
        run(command);
        waitForDisks();
    }

    /** Waits until the disk driver has a block device for every disk unit (at most a minute). */
    static void waitForDisks() throws InterruptedException {
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(60);
        for (int host : Sysfs.hosts()) {
            for (Sysfs.Unit unit : Sysfs.units(host)) {
                while (waitsForDisk(unit) && System.nanoTime() < deadline) {
                    Thread.sleep(20);
                }
            }
        }
    }

    private static boolean waitsForDisk(Sysfs.Unit unit) {
        boolean disk = Sysfs.text(unit.folder().resolve("type")).equals("0");
        boolean bound = Files.exists(unit.folder().resolve("driver"));
        boolean uldAllowed = !Files.exists(PARAMETERS.resolve("no_uld")) || Sysfs.text(PARAMETERS.resolve("no_uld")).equals("0");
        return disk && uldAllowed && (!bound || Sysfs.blockDevice(unit).isEmpty());
    }

    /** Delays the response to every command from now on by {@code jiffies} clock ticks. */
    void delayInJiffies(int jiffies) {
        Sysfs.write(PARAMETERS.resolve("delay"), Integer.toString(jiffies));
    }

    /** Delays the response to every command from now on by {@code nanoseconds} (below one second). */
    void delayInNanoseconds(int nanoseconds) {
        Sysfs.write(PARAMETERS.resolve("ndelay"), Integer.toString(nanoseconds));
    }

    /** The driver's own delay again: one clock tick. */
    void resetDelay() {
        delayInJiffies(1);
    }

    private static void run(List<String> command) throws IOException, InterruptedException {
        Process process = new ProcessBuilder(command).inheritIO().start();
        if (!process.waitFor(120, TimeUnit.SECONDS) || process.exitValue() != 0) {
            throw new IOException(String.join(" ", command) + " failed");
        }
    }
}
