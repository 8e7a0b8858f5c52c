package kerneltest;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.Optional;
import java.util.stream.Stream;

/** What the guest kernel's sysfs says about its SCSI hosts and units: the truth the library is checked against. */
final class Sysfs {
    static final Path ROOT = Path.of("/sys");
    static final Path DEVICES = ROOT.resolve("bus/scsi/devices");

    /** A unit as the midlayer names it, H:C:T:L. */
    record Unit(int host, int channel, int target, long lun) {
        static Optional<Unit> parse(String name) {
            String[] fields = name.split(":");
            if (fields.length != 4) {
                return Optional.empty();
            }
            try {
                return Optional.of(new Unit(Integer.parseInt(fields[0]), Integer.parseInt(fields[1]),
                    Integer.parseInt(fields[2]), Long.parseLong(fields[3])));
            } catch (NumberFormatException e) {
                return Optional.empty();
            }
        }

        Path folder() {
            return DEVICES.resolve(toString());
        }

        @Override
        public String toString() {
            return host + ":" + channel + ":" + target + ":" + lun;
        }
    }

    private Sysfs() {}

    /** The host numbers in class/scsi_host, ascending: adapter i is the i-th. */
    static List<Integer> hosts() {
        try (Stream<Path> entries = Files.list(ROOT.resolve("class/scsi_host"))) {
            return entries.map(p -> p.getFileName().toString())
                .filter(n -> n.startsWith("host"))
                .map(n -> Integer.parseInt(n.substring(4)))
                .sorted()
                .toList();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** The units of a host by channel, target and lun. */
    static List<Unit> units(int host) {
        try (Stream<Path> entries = Files.list(DEVICES)) {
            return entries.map(p -> Unit.parse(p.getFileName().toString()))
                .flatMap(Optional::stream)
                .filter(u -> u.host() == host)
                .sorted(Comparator.comparingInt(Unit::channel)
                    .thenComparingInt(Unit::target)
                    .thenComparingLong(Unit::lun))
                .toList();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    static Path hostFolder(int host) {
        return ROOT.resolve("class/scsi_host/host" + host);
    }

    static byte[] bytes(Path file) {
        try {
            return Files.readAllBytes(file);
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    static String text(Path file) {
        return new String(bytes(file), StandardCharsets.ISO_8859_1).strip();
    }

    static long number(Path file) {
        return Long.parseLong(text(file));
    }

    /** The unit's block device folder (block/sdX), when the disk driver has one for it. */
    static Optional<Path> blockDevice(Unit unit) {
        Path block = unit.folder().resolve("block");
        if (!Files.isDirectory(block)) {
            return Optional.empty();
        }
        try (Stream<Path> entries = Files.list(block)) {
            return entries.findFirst();
        } catch (IOException e) {
            return Optional.empty();
        }
    }

    /** The unit's sg node name ("sg3"). */
    static String sgNode(Unit unit) {
        try (Stream<Path> entries = Files.list(unit.folder().resolve("scsi_generic"))) {
            return entries.map(p -> p.getFileName().toString()).findFirst().orElseThrow();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** The names in a folder. */
    static List<String> names(Path folder) {
        try (Stream<Path> entries = Files.list(folder)) {
            return entries.map(p -> p.getFileName().toString()).toList();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    /** Writes an attribute, as a shell's echo would. */
    static void write(Path file, String value) {
        try {
            Files.writeString(file, value + "\n");
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }
}
