package kerneltest;

/** Prints one line per check, "ok: what" or "FAIL: what", and counts the failures. */
final class Tally {
    private int failures;

    void check(boolean passed, String what) {
        System.out.println((passed ? "ok: " : "FAIL: ") + what);
        if (!passed) {
            failures++;
        }
    }

    /** A part of the check that may end early: what it throws is a failure, and the rest goes on. */
    interface Part {
        void run() throws Exception;
    }

    void part(String name, Part part) {
        try {
            part.run();
        } catch (Exception e) {
            fail(name + " ended by " + e);
        }
    }

    void fail(String what) {
        check(false, what);
    }

    int failures() {
        return failures;
    }
}
