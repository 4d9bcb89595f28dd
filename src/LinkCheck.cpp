// The program of the link checks (see src/CMakeLists.txt): it only has to link.
int main() { return 0; }
