package scsi;

import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;

/**
 * Loads libQuillet.so: the file the system property {@value #PATH_PROPERTY} names when it is
 * set; otherwise the library on java.library.path, then in the folders of Quillet's library
 * search path; otherwise the copy quillet.jar carries for the platform it was built on,
 * extracted into a per-user, per-version cache folder.
 */
final class NativeLibrary {
    /** System property naming the library file to load instead of searching for it. */
    static final String PATH_PROPERTY = "quillet.library.path";

    private static final String NAME = "Quillet";

    private NativeLibrary() {}

    static void load() {
        String named = System.getProperty(PATH_PROPERTY);
        if (named != null && !named.isEmpty()) {
            try {
                System.load(Path.of(named).toAbsolutePath().toString());
                return;
            } catch (UnsatisfiedLinkError e) {
                throw failure(List.of(named + " (named by -D" + PATH_PROPERTY + "): " + e.getMessage()));
            }
        }
        List<String> tried = new ArrayList<>();
        try {
            System.loadLibrary(NAME);
            return;
        } catch (UnsatisfiedLinkError e) {
            tried.add("java.library.path " + System.getProperty("java.library.path") + ": "
                + System.mapLibraryName(NAME) + " not found there or not loadable");
        }
        if (loadFromLibraryPathList(tried)) {
            return;
        }
        String resource = "/native/" + platform() + "/" + System.mapLibraryName(NAME);
        Path cached = cacheFolder().resolve(platform()).resolve(System.mapLibraryName(NAME));
        InputStream packed = NativeLibrary.class.getResourceAsStream(resource);
        if (packed == null) {
            tried.add("quillet.jar: it carries no library for " + platform());
            throw failure(tried);
        }
        try (packed) {
            extract(packed.readAllBytes(), cached);
            System.load(cached.toString());
        } catch (IOException | UnsatisfiedLinkError e) {
            tried.add("the jar's library extracted to " + cached + ": " + e.getMessage());
            throw failure(tried);
        }
    }

    /**
     * Tries the folders of the library search path that Install adds the library's folder to:
     * the file QUILLET_LIBRARY_PATH_LIST names, or /etc/quillet/library-path.
     */
    private static boolean loadFromLibraryPathList(List<String> tried) {
        String named = System.getenv("QUILLET_LIBRARY_PATH_LIST");
        Path list = Path.of(named != null && !named.isEmpty() ? named : "/etc/quillet/library-path");
        if (!Files.isReadable(list)) {
            return false;
        }
        try {
            for (String folder : Files.readString(list).strip().split(":")) {
                Path library = Path.of(folder).resolve(System.mapLibraryName(NAME));
                if (folder.isEmpty() || !Files.isRegularFile(library)) {
                    continue;
                }
                try {
                    System.load(library.toAbsolutePath().toString());
                    return true;
                } catch (UnsatisfiedLinkError e) {
                    tried.add(library + " (from " + list + "): " + e.getMessage());
                }
            }
        } catch (IOException | RuntimeException e) {
            tried.add(list + ": " + e.getMessage());
        }
        return false;
    }

    /** Operating system and processor as the folder names inside the jar give them. */
    static String platform() {
        String os = System.getProperty("os.name").toLowerCase(Locale.ROOT).replaceAll("[^a-z0-9]", "");
        return os + "-" + System.getProperty("os.arch");
    }

    /**
     * $XDG_CACHE_HOME/quillet/VERSION, or $HOME/.cache/quillet/VERSION; the home folder of the
     * password file only when $HOME is not set.
     */
    static Path cacheFolder() {
        String xdg = System.getenv("XDG_CACHE_HOME");
        String home = System.getenv("HOME");
        Path base = xdg != null && !xdg.isEmpty() ? Path.of(xdg)
            : Path.of(home != null && !home.isEmpty() ? home : System.getProperty("user.home"), ".cache");
        String version = NativeLibrary.class.getPackage().getImplementationVersion();
        return base.resolve("quillet").resolve(version == null ? "unversioned" : version);
    }

    /**
     * Writes the library to {@code target} unless it holds these bytes already; a new copy goes
     * to a temporary file first and then takes the name at once, so a program that has the old
     * copy loaded, or another one extracting at the same time, never sees half a file.
     */
    private static void extract(byte[] library, Path target) throws IOException {
        if (Files.isRegularFile(target) && Arrays.equals(Files.readAllBytes(target), library)) {
            return;
        }
        Files.createDirectories(target.getParent());
        Path temporary = Files.createTempFile(target.getParent(), "libQuillet", ".tmp");
        try {
            Files.write(temporary, library);
            Files.move(temporary, target, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(temporary);
        }
    }

    private static UnsatisfiedLinkError failure(List<String> tried) {
        return new UnsatisfiedLinkError("Quillet: cannot load the native library; tried " + String.join("; ", tried));
    }
}
