// Nothing to run: the build links a layer's every object with only the
// layers below it, and a call up leaves a symbol undefined.
int main() { return 0; }
