// Does nothing: the start-up benchmark measures starting a program against this.
int main() { return 0; }
