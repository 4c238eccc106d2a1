// The page's one message (a fault, a refused file): shown until it is
// dismissed or the next game starts.

export function showMessage(page, text) {
  page.message = text;
  const element = document.getElementById('message');
  element.hidden = false;
  element.textContent = text;
}

export function clearMessage(page) {
  page.message = null;
  const element = document.getElementById('message');
  element.hidden = true;
  element.textContent = '';
}
