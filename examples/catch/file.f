catch.txt
