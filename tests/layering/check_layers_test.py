"""The layering check catches what it is for and nothing else."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = pathlib.Path(os.environ.get("WIN16_SOURCE_DIR", pathlib.Path(__file__).parents[2]))
CHECK = SOURCE / "scripts" / "check-layers.py"


def run_check(root):
    result = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
    return result.returncode, result.stdout


class CheckLayersTest(unittest.TestCase):
    def tree(self, files):
        root = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, root)
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        return root

    def test_cases(self):
        # (file, its text, what the check must say; None: nothing, the file is fine)
        cases = [
            ("platform/user/dlgdir.cpp", "void F() { chdir(path.c_str()); }\n", "host call chdir"),
            ("platform/kernel/files.cpp", "#include <unistd.h>\n", "host header <unistd.h>"),
            ("platform/gdi/x.cpp", "#include <SDL2/SDL.h>\n", "host header <SDL2/SDL.h>"),
            ("platform/mmsystem/x.cpp", "int F() { return ::open(p, 0); }\n", "host call open"),
            ("platform/help/x.cpp", "std::ifstream in(path);\n", "host call std::ifstream"),
            ("app/x.cpp", "const char* h = getenv(\"HOME\");\n", "host call getenv"),
            ("app/x.cpp", '#include "../platform/kernel/profile.h"\n', "the program includes"),
            ("dialog/x.h", '#include "platform/user/window.h"\n', "the program includes"),
            ("platform/drivers/host/files.cpp", "#include <unistd.h>\nvoid F() { chdir(p); }\n",
             None),
            ("platform/user/x.cpp",
             "// chdir(dir) is the driver's\n"
             "const char* s = \"open(\";\n"
             "struct D { void close(); bool open(int fd); };\n"
             "void F(D& d, D* p) { d.close(); p->close(); host::Env(\"X\"); }\n"
             "void G(std::vector<int>& v) { v.erase(std::remove(v.begin(), v.end(), 0)); }\n",
             None),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path, text=text):
                status, out = run_check(self.tree({path: text}))
                if expected is None:
                    self.assertEqual((status, out), (0, ""))
                else:
                    self.assertEqual(status, 1, out)
                    self.assertIn(f"{path}:", out)
                    self.assertIn(expected, out)

    def test_driver_linking_a_driver(self):
        root = self.tree({"platform/CMakeLists.txt":
                          "win16_module(win16_drv_display drivers/display PkgConfig::SDL2 "
                          "win16_drv_desktop)\nwin16_module(win16_user user win16_drv_display)\n"})
        status, out = run_check(root)
        self.assertEqual(status, 1)
        self.assertIn("driver win16_drv_display links driver win16_drv_desktop", out)
        self.assertEqual(out.count("links driver"), 1, out)

    def test_a_host_call_added_to_the_real_platform_fails(self):
        root = self.tree({})
        for d in ["platform", "app", "settings", "events", "dialog", "hooklib", "scripts"]:
            shutil.copytree(SOURCE / d, root / d)
        self.assertEqual(run_check(root), (0, ""))
        module = root / "platform" / "user" / "dialog" / "dlgdir.cpp"
        module.write_text(module.read_text() + "\nvoid Wander() { chdir(\"/\"); }\n")
        status, out = run_check(root)
        self.assertEqual(status, 1)
        self.assertIn("platform/user/dialog/dlgdir.cpp:", out)
        self.assertIn("host call chdir", out)

    def test_allowed_files_pass_and_a_clean_one_must_leave_the_list(self):
        root = self.tree({"platform/kernel/a.cpp": "void F() { chdir(p); }\n",
                          "platform/kernel/b.cpp": "void G() {}\n",
                          "scripts/layers-allow.txt": "platform/kernel/a.cpp\nplatform/kernel/b.cpp\n"})
        status, out = run_check(root)
        self.assertEqual(status, 1)
        self.assertNotIn("host call", out)
        self.assertIn("platform/kernel/b.cpp is clean now", out)


if __name__ == "__main__":
    unittest.main()
