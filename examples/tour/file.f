tour.txt
