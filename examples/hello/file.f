hello.txt
